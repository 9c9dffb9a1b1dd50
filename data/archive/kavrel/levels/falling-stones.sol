# The recorded solution of falling-stones.lev: along the second row under
# the boulders, which drop behind the player, then the diamonds at the
# sides of the left and the lower stones. 552 steps to the
# level's end; 6 of the 8 diamonds taken.
0,1,0
d1r15d1l14d2r1r1d2r5d2l1l2u3l5d4r1
