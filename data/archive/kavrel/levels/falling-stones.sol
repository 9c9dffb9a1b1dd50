# The recorded solution of falling-stones.lev: along the second row under
# the boulders, which drop behind the player, then the diamonds at the
# sides of the left and the lower stones. The exit at step 438 with 104 of
# the 120 seconds left; 2 diamonds to spare.
# checks: score=164 exit-step=438 seconds-left=104 spare=2
0,1,0
d1r15d1l14d2r1r1d2r5d2l1l2u3l5d4r1
