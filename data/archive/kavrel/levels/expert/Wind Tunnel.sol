# The solution of Wind Tunnel, found by cavesolve; replayed by the tests.
# checks: score=82 exit-step=743 seconds-left=22 spare=4
0,1,0
d2r2w25r21d2r6d2l29u2rld2r30
