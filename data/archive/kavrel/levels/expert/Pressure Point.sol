# The solution of Pressure Point, found by cavesolve; replayed by the tests.
# checks: score=56 exit-step=627 seconds-left=16 spare=1
0,1,0
r5R2dr10uDl9d3ur5ur3d2lr2lu2l9d2lr2ur5d3r13d
