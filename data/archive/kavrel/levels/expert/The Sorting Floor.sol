# The solution of The Sorting Floor, found by cavesolve; replayed by the tests.
# checks: score=124 exit-step=934 seconds-left=24 spare=0
0,1,0
r4drur3drur3drur3drur3drur3d2Ll5ulr3d3rl3u2Ll8ulr3d3r2u2r2w25d2rl9u2Ll2Ld2l2Uru2r20d4
