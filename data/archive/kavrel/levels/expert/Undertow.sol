# The solution of Undertow, found by cavesolve; replayed by the tests.
# checks: score=176 exit-step=501 seconds-left=16 spare=4
0,1,0
d2rdr27ld3rl15r16d2
