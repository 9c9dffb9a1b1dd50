# The solution of Hall of Echoes, found by cavesolve; replayed by the tests.
# checks: score=57 exit-step=354 seconds-left=17 spare=2
0,1,0
r4d7r4u4r4d2u2r4d4r13
