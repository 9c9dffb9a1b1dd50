# The solution of Cellar Door, found by cavesolve; replayed by the tests.
# checks: score=191 exit-step=263 seconds-left=21 spare=0
0,1,0
d5r29d
