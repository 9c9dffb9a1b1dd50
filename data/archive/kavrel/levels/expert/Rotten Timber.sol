# The solution of Rotten Timber, found by cavesolve; replayed by the tests.
# checks: score=201 exit-step=270 seconds-left=21 spare=0
0,1,0
d4r30d2
