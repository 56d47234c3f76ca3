-- The reference for the game's windowed launch: the same menu drawn by a small program for the LOVE
-- framework (11.x). bench/whole_process.sh starts it beside the game on one virtual display.
function love.conf(t)
    t.identity = "icecream-menu-reference"
    t.version = "11.4"
    t.window.title = "Ice Cream Maker"
    t.window.width = 1136
    t.window.height = 640
    t.window.vsync = 0
end
