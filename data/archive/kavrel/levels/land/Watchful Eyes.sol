# The solution of Watchful Eyes, found by cavesolve; replayed by the tests.
# checks: score=103 exit-step=473 seconds-left=43 spare=1
0,1,0
r11d6r2u3r2d6r4u4d4l17dr4d
