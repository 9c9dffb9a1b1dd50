# The solution of Cascade, found by cavesolve; replayed by the tests.
# checks: score=141 exit-step=508 seconds-left=41 spare=8
0,1,0
r3dur2dur2dur2dur2dur2dur2dur2dur2dur3d3l3dul18d4
