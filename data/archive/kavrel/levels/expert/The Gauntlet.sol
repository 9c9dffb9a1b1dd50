# The solution of The Gauntlet, found by cavesolve; replayed by the tests.
# checks: score=92 exit-step=747 seconds-left=22 spare=1
0,1,0
d6r2dr24l4u3Dd2l12u2Dw5d2l6u2Dd2r12u2d2r17d2
