# The solution of Cellar Door, found by cavesolve; replayed by the tests.
# checks: score=146 exit-step=380 seconds-left=16 spare=2
0,1,0
rd3r11w5r2d2l8r23d
