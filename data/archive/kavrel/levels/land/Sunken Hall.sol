# The solution of Sunken Hall, found by cavesolve; replayed by the tests.
# checks: score=152 exit-step=984 seconds-left=72 spare=0
0,1,0
r22d3l17r17u2l22d4r19l19d2r10d
