// Platform backends: SDL2 window, renderer and mixer. Nothing outside src/app includes them.
