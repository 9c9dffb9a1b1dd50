# The solution of Knife Edge, found by cavesolve; replayed by the tests.
# checks: score=213 exit-step=473 seconds-left=13 spare=4
0,1,0
d2r23ld4l15rd2r17
