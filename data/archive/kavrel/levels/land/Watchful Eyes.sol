# The solution of Watchful Eyes, found by cavesolve; replayed by the tests.
# checks: score=188 exit-step=585 seconds-left=128 spare=2
0,1,0
r11d6r2u3l4d6l7dr22l18d
