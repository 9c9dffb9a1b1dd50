# The solution of The Gauntlet, found by cavesolve; replayed by the tests.
# checks: score=159 exit-step=305 seconds-left=19 spare=0
0,1,0
d6r2dr31d
