# The solution of Blasting Crew, found by cavesolve from a start played by hand; replayed by the tests.
# checks: score=1146 exit-step=755 seconds-left=56 spare=1
0,1,0
r24Dw100ld2rd4r2ul2u2l3d3l4u3l2rd3l11u3l2r4l3d3l3d3
