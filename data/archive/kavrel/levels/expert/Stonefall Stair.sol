# The solution of Stonefall Stair, found by cavesolve; replayed by the tests.
# checks: score=87 exit-step=608 seconds-left=17 spare=2
0,1,0
d2rlu2r10d10lru2luluDrd3l2ulr2d2u2l2u2l2r25d6
