# The solution of The Sieve, found by cavesolve; replayed by the tests.
# checks: score=146 exit-step=891 seconds-left=66 spare=0
0,1,0
r16dr6l11dLw10lLr2d2l2dr2u3l3Lw10lLr4d2l4dl8u3rRw10rRl2d2r2dl2u3r3Rw10rRl4d2r4dl4d2rd
