# The solution of Last Light, found by cavesolve from a start played by hand; replayed by the tests.
# checks: score=425 exit-step=2158 seconds-left=155 spare=2
0,1,0
d13r4Dw75r3u3r2dr2lu2ru7r4ur9drl2dl3d8r2l2u3lu3l9u2lu2l3dl3dl3d5r2d3r2l2ul2u7ru2r30d7l3dld2r2lul3d3r3dw25r3u5l5ul5ululul5ul4ul10d5r9d3rl2d2ru11l7ulul23d12rd2
