# The solution of Gems from Ashes, found by cavesolve; replayed by the tests.
# checks: score=112 exit-step=485 seconds-left=42 spare=1
0,1,0
r7d9r2dr6ul2u7lLw40ld5ldr2l11d3
