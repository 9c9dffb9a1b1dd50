# The solution of Changing Floors, found by cavesolve; replayed by the tests.
# checks: score=110 exit-step=650 seconds-left=50 spare=0
0,1,0
r14d2r4l8dLw10lLr2d2l2dr2u3l3Lw10lLr4d2l4dl6u3rRw10rRl2d2r2dl2d3
