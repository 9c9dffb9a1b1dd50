# The solution of Picnic, found by cavesolve; replayed by the tests.
# checks: score=220 exit-step=298 seconds-left=50 spare=7
0,1,0
r2d6r4u5l2d2r16d3
