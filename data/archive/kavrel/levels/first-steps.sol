# The recorded solution of first-steps.lev (demo input: seed, fast-forward,
# then one letter per move with its repeat count). The player reaches the
# exit at step 459 with 73 of the 90 seconds left; 1 diamond to spare.
# checks: score=123 exit-step=459 seconds-left=73 spare=1
0,1,0
d2r2d2r9d1u1r2u3l1r1d3l11d3u3r4d2r9d3l1
