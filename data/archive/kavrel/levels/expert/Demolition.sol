# The solution of Demolition, found by cavesolve; replayed by the tests.
# checks: score=118 exit-step=722 seconds-left=18 spare=2
0,1,0
r30Dw25l2d6u2l3ul2d3u2l3ul2d3u2l3ul2d3u2l3ul2d3u2l3d4l4d
