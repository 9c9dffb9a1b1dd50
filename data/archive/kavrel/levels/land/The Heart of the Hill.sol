# The solution of The Heart of the Hill, found by cavesolve from a start played by hand; replayed by the tests.
# checks: score=281 exit-step=1500 seconds-left=111 spare=1
0,1,0
d13r4Dw75l4u3r2dr2lu2r7d2r2l2u8lu2lr17dr3drd5ld3l2u2l5d2l2u7lul2u2l3ul7d2l3ul3d7r8d5r18dl21dl4
