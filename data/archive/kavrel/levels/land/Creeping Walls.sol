# The solution of Creeping Walls, found by cavesolve; replayed by the tests.
# checks: score=235 exit-step=410 seconds-left=135 spare=1
0,1,0
r7d3r7u2d4l3dl9u2r13d5
