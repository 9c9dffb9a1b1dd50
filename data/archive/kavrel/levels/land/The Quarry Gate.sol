# The solution of The Quarry Gate, found by cavesolve; replayed by the tests.
# checks: score=141 exit-step=515 seconds-left=41 spare=6
0,1,0
r5dr6ur3dr4l2dl2dl4dl5rdr2d2r13lu2ru3rd7
