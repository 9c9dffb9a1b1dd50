# The solution of Midwinter, found by cavesolve; replayed by the tests.
# checks: score=229 exit-step=1306 seconds-left=79 spare=3
0,1,0
d6r2d3r8u2r4u3r6u3r8d5l6u2l10d2l6dr8d2r16l18u7l10ulr11d3l3r21d6
