# The solution of Drift, found by cavesolve; replayed by the tests.
# checks: score=79 exit-step=683 seconds-left=19 spare=2
0,1,0
r25d5l19r19u2l11r11d3
