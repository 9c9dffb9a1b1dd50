# The solution of Slow Poison, found by cavesolve; replayed by the tests.
# checks: score=122 exit-step=484 seconds-left=12 spare=15
0,1,0
r2d5r6u4r3d4l6u3LRw5rUd2Uw5d2Lr23
