# The solution of Bottled Tide, found by cavesolve; replayed by the tests.
# checks: score=145 exit-step=919 seconds-left=25 spare=3
0,1,0
w110rd6r4l4d2r11u2r4l4d2r11u2r4l9d2l6u2r4l4d2r11u2r2l2d2r7d
