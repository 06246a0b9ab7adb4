// The pictures of the engine's answers on the page's canvases: R, G, B, 255 a pixel.

export const imageOf = ({ data, width, height }) => new ImageData(data, width, height);

// A canvas of the picture's size, showing it.
export function showPicture(canvas, picture) {
  if (canvas.width !== picture.width || canvas.height !== picture.height)
    [canvas.width, canvas.height] = [picture.width, picture.height];
  canvas.getContext("2d").putImageData(imageOf(picture), 0, 0);
}
