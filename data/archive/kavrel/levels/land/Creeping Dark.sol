# The solution of Creeping Dark, found by cavesolve; replayed by the tests.
# checks: score=209 exit-step=683 seconds-left=49 spare=0
0,1,0
rd4rd3r9u2l11u4r7dr9Rw5r6ur2d3l5d2ldld2l14dl4
