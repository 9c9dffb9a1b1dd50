# The solution of Double Shift, found by cavesolve; replayed by the tests.
# checks: score=189 exit-step=550 seconds-left=59 spare=2
0,1,0
r2d3r16ur3u2r2d3l4d2l14r24
