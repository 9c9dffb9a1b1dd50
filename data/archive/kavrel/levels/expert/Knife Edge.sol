# The solution of Knife Edge, found by cavesolve; replayed by the tests.
# checks: score=273 exit-step=473 seconds-left=73 spare=4
0,1,0
d2r23ld4l15rd2r17
