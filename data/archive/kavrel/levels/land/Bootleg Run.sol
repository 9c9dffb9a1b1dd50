# The solution of Bootleg Run, found by cavesolve; replayed by the tests.
# checks: score=146 exit-step=878 seconds-left=66 spare=0
0,1,0
r3l3d2rRw10r3d2r4u2r4dur4dul16u2r7l7d2r16d2r3d2lLw10l3d2l4u2l4dul4d2l2d
