# The solution of Green Cellar, found by cavesolve; replayed by the tests.
# checks: score=240 exit-step=532 seconds-left=40 spare=8
0,1,0
r23d7l10dl10w10r8d2l10d
