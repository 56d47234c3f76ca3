/* The floor under the game's headless launch: a program that opens SDL's offscreen video driver,
 * draws one 1136 x 640 frame with the software renderer and exits. bench/whole_process.sh times it
 * beside the game's own launch to its first frame. */
#include <SDL.h>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1136, 640, 32, SDL_PIXELFORMAT_BGRA32);
    SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : NULL;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 251, 227, 236, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect box = {468, 220, 200, 200};
    SDL_SetRenderDrawColor(renderer, 232, 106, 154, 255);
    SDL_RenderFillRect(renderer, &box);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    SDL_Quit();
    return 0;
}
