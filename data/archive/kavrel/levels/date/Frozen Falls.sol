# The solution of Frozen Falls, found by cavesolve; replayed by the tests.
# checks: score=143 exit-step=347 seconds-left=33 spare=3
0,1,0
d2r2d3r16u2r8d2l4r7d
