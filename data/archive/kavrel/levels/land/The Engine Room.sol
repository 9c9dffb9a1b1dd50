# The solution of The Engine Room, found by cavesolve from a start played by hand; replayed by the tests.
# checks: score=196 exit-step=757 seconds-left=56 spare=4
0,1,0
r14Dw200l4d7l5r19l23d4
