# The solution of Rising Gems, found by cavesolve; replayed by the tests.
# checks: score=126 exit-step=389 seconds-left=46 spare=2
0,1,0
rd3r2dr4drd2ldr10u3l3ul13d6
