# The solution of Hammer and Boot, found by cavesolve; replayed by the tests.
# checks: score=130 exit-step=774 seconds-left=60 spare=0
0,1,0
d6r7u2r3dur3d2l13u6r3l3d2r4Rr11l15d4r19d
