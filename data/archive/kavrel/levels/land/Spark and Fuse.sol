# The solution of Spark and Fuse, found by cavesolve; replayed by the tests.
# checks: score=124 exit-step=554 seconds-left=44 spare=0
0,1,0
r12Dw25ld2rd3r2ldlu2l5ul4d2r2ldu3r3d8l2r2u2r9d
