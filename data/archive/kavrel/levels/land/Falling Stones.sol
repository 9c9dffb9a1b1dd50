# The solution of Falling Stones, found by cavesolve; replayed by the tests.
# checks: score=108 exit-step=326 seconds-left=48 spare=2
0,1,0
r2dr11ld4rlu3l9d2l3d4rd
