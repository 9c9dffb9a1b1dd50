# The recorded solution of first-steps.lev (demo input: seed, fast-forward,
# then one letter per move with its repeat count). 569 steps to the level's
# end; 5 of the 6 diamonds taken.
0,1,0
d2r2d2r9d1u1r2u3l1r1d3l11d3u3r4d2r9d3l1
