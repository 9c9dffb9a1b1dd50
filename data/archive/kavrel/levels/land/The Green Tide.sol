# The solution of The Green Tide, found by cavesolve; replayed by the tests.
# checks: score=173 exit-step=704 seconds-left=53 spare=14
0,1,0
w210r3d7r6dl4ul2u6r8d2ld2ru4l8d9r2d
