// The size and place of the screen on the stage, in device pixels: the largest whole number of
// device pixels per screen pixel that fits, so that every pixel of the picture covers as many
// device pixels as every other whatever the device pixel ratio; on a stage smaller than the screen,
// the screen shrunk to fit.

// The screen of width x shownHeight (its rows stretched to shownHeight when shown at 4:3) on a
// stage of spaceWidth x spaceHeight CSS pixels, at `ratio` device pixels per CSS pixel.
// Gives { factor, whole, width, height } with width and height in device pixels.
export function screenFit({ width, shownHeight, spaceWidth, spaceHeight, ratio }) {
  // Device pixels of the stage: a fraction left by the ratio is no whole pixel.
  const deviceWidth = Math.floor(spaceWidth * ratio + 1e-6);
  const deviceHeight = Math.floor(spaceHeight * ratio + 1e-6);
  const fits = Math.min(deviceWidth / width, deviceHeight / shownHeight);
  if (!(fits > 0)) return { factor: 0, whole: false, width: 0, height: 0 };
  const whole = Math.floor(fits + 1e-9);
  const factor = whole >= 1 ? whole : fits;
  return {
    factor,
    whole: whole >= 1,
    width: Math.min(deviceWidth, Math.round(width * factor)),
    height: Math.min(deviceHeight, Math.round(shownHeight * factor)),
  };
}

// Places the canvas on the stage at that size, centred, its corner on a device pixel.
export function placeCanvas(canvas, stage, size) {
  const ratio = window.devicePixelRatio || 1;
  const fit = screenFit({ ...size, spaceWidth: stage.clientWidth, spaceHeight: stage.clientHeight, ratio });
  const box = stage.getBoundingClientRect();
  const originX = (box.left + stage.clientLeft) * ratio;
  const originY = (box.top + stage.clientTop) * ratio;
  const left = Math.round(originX + (Math.floor(stage.clientWidth * ratio + 1e-6) - fit.width) / 2) - originX;
  const top = Math.round(originY + (Math.floor(stage.clientHeight * ratio + 1e-6) - fit.height) / 2) - originY;
  canvas.style.left = `${left / ratio}px`;
  canvas.style.top = `${top / ratio}px`;
  canvas.style.width = `${fit.width / ratio}px`;
  canvas.style.height = `${fit.height / ratio}px`;
  // Shrunk below one device pixel a pixel, thin lines would drop out without smoothing.
  canvas.classList.toggle('shrunk', !fit.whole);
  return fit;
}
