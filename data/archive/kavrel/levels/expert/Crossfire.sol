# The solution of Crossfire, found by cavesolve; replayed by the tests.
# checks: score=92 exit-step=480 seconds-left=12 spare=2
0,1,0
r12d7lu2r3d5l12r24
