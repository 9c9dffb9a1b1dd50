# The solution of Hammer Time, found by cavesolve; replayed by the tests.
# checks: score=142 exit-step=1369 seconds-left=102 spare=0
0,1,0
ur2l2d2r3RrRr4l8u2r4l4d2r10RrRr4l15u2r6l6d2r17RrRr4l22u2r8l8d2r24RrRr7
