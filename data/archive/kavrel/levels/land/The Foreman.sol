# The solution of The Foreman, found by cavesolve; replayed by the tests.
# checks: score=166 exit-step=647 seconds-left=46 spare=3
0,1,0
r2d12r18w10l4u5l3u5lLw10ldlu2l2d4r3d2u2r2d2r9d5
