# The solution of Long Fuse, found by cavesolve; replayed by the tests.
# checks: score=1060 exit-step=660 seconds-left=20 spare=4
0,1,0
r4R2dr12ul11d3l2r2ur2Rw5rUlu2r6dl4d2r3l4d2r21d
