// Browsers keep audio suspended until the page is touched: resume it on the first key, click or touch.
function autoResumeAudioContext(ctx, elements) {
  if (!elements) elements = [document, document.getElementById('canvas')];
  ['keydown', 'mousedown', 'touchstart'].forEach(function (event) {
    elements.forEach(function (element) {
      if (element) element.addEventListener(event, function () {
        if (ctx.state === 'suspended') ctx.resume();
      }, { once: true });
    });
  });
}
