# The solution of Stone Mason, found by cavesolve; replayed by the tests.
# checks: score=65 exit-step=529 seconds-left=15 spare=0
0,1,0
r2l2d2rRrRr4l2d2r5u2r2l2d2r6u2r2l2d2r5u2r2l2d2r6u2r3d2
