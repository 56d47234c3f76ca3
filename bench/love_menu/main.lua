-- The menu as the game draws it: the same baked pictures (the background, the sign, the two entries,
-- the panda, the decorations and the corner buttons, fifteen sprites in all), one text and one tween
-- (the sign dropping in). Usage: love bench/love_menu ASSETS_DIR [FRAMES]
-- Exits after FRAMES drawn frames (default 1), as the game's --frames does.

local assets, frames = arg[2], tonumber(arg[3] or "1")
local UNIT = 640 / 15 -- pixels of one world unit: the camera shows 15 units of height

-- The pictures are read with plain Lua, as they live outside the program's own folder.
local function picture(name)
    local file = assert(io.open(assets .. "/" .. name .. ".png", "rb"))
    local bytes = file:read("*a")
    file:close()
    return love.graphics.newImage(love.image.newImageData(love.filesystem.newFileData(bytes, name .. ".png")))
end

local sprites = {}
local font
local drawn = 0
local clock = 0

-- name, world position and pixels per unit (the bake's), as the menu places them.
local LAYOUT = {
    { "menu/background", 0, 0, 64 },
    { "menu/sign", 0, 5.3, 128 },
    { "menu/btn_make", -4.4, 0.2, 128 },
    { "menu/btn_decorate", 4.4, 0.2, 128 },
    { "panda/wave", 0, -5.45, 128 },
    { "menu/balloon_pink", -8.9, 2.4, 128 },
    { "menu/balloon_mint", 8.9, 1.7, 128 },
    { "menu/balloon_lemon", -12.2, -0.6, 128 },
    { "menu/star", -3.5, 5.0, 128 },
    { "menu/star", 3.7, 4.7, 128 },
    { "menu/star", 11.6, 2.4, 128 },
    { "menu/mini_scoop_pink", -8.7, -5.5, 128 },
    { "menu/mini_scoop_mint", 8.7, -5.6, 128 },
    { "menu/sprinkles", -11.5, -3.6, 128 },
    { "menu/sprinkles", 12.0, -3.9, 128 },
    { "ui/hud/btn_book", -11.8, 5.7, 128 },
    { "ui/hud/btn_settings", 11.8, 5.7, 128 },
}

function love.load()
    local cache = {}
    for _, s in ipairs(LAYOUT) do
        cache[s[1]] = cache[s[1]] or picture(s[1])
        table.insert(sprites, { image = cache[s[1]], x = s[2], y = s[3], ppu = s[4] })
    end
    local file = assert(io.open(assets .. "/fonts/andika.ttf", "rb"))
    local bytes = file:read("*a")
    file:close()
    font = love.graphics.newFont(love.filesystem.newFileData(bytes, "andika.ttf"), 36)
end

-- The sign drops in from above the screen over 0.7 s, easing out.
local function signDrop(t)
    local u = math.min(t / 0.7, 1)
    return (1 - u) ^ 3 * 6
end

function love.update(dt)
    clock = clock + dt
end

function love.draw()
    local w, h = love.graphics.getDimensions()
    for i, s in ipairs(sprites) do
        local scale = UNIT / s.ppu
        local y = s.y + (i == 2 and signDrop(clock) or 0)
        local iw, ih = s.image:getDimensions()
        love.graphics.draw(s.image, w / 2 + s.x * UNIT, h / 2 - y * UNIT, 0, scale, scale, iw / 2, ih / 2)
    end
    love.graphics.setFont(font)
    love.graphics.setColor(0.43, 0.27, 0.18)
    love.graphics.print("0/37", 200, 62)
    love.graphics.setColor(1, 1, 1)
    drawn = drawn + 1
    if drawn >= frames then love.event.quit() end
end
