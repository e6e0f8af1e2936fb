// The page around the canvas: what it opens first (a shared link, else the
// drawing the browser keeps), the bar below the canvas, dropped files, and
// keeping the drawing in the browser's local storage after every change.
// The program itself runs in coloreador-web.js (web/main.cpp).
'use strict';

(() => {
  const storageKey = 'coloreador.dibujo';
  const linkPrefix = '#dibujo=';
  const largestFile = 16 * 1024 * 1024;
  const notice = document.getElementById('aviso');
  let program = null;

  const say = (text) => {
    notice.textContent = text;
    notice.title = text;  // the whole line, where the window cuts it short
  };

  // The program is asleep in a wait whenever the page runs, and ccall would
  // take that for a wait of the call's own: its entry points are called as
  // they are.
  const text = (at) => program.UTF8ToString(at);
  const inProgram = (bytes) => {
    const at = program._malloc(bytes.length + 1);
    program.HEAPU8.set(bytes, at);
    program.HEAPU8[at + bytes.length] = 0;
    return at;
  };

  // The program's answer: "" when taken, else the line to show.
  const open = (name, bytes) => {
    const nameAt = inProgram(new TextEncoder().encode(name));
    const bytesAt = inProgram(bytes);
    const problem = text(program._coloreador_web_open(nameAt, bytesAt, bytes.length));
    program._free(bytesAt);
    program._free(nameAt);
    return problem;
  };
  const drawing = () => text(program._coloreador_web_drawing());
  const openText = (name, text) => open(name, new TextEncoder().encode(text));

  const keep = (text) => {
    try {
      if (text === '') localStorage.removeItem(storageKey);
      else localStorage.setItem(storageKey, text);
    } catch (error) {
      say('El navegador no guarda el dibujo (' + error.message + '): usa Guardar.');
    }
  };

  const download = (name, blob) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  };

  // A link holds the drawing script deflated ('z') where the browser can
  // deflate, else as it is ('t'), in base64url either way.
  const toBase64url = (bytes) => {
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  };
  const fromBase64url = (code) => {
    const text = atob(code.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(text, (c) => c.charCodeAt(0));
  };
  const through = async (bytes, stream) =>
    new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());

  const linkCode = async (text) => {
    const bytes = new TextEncoder().encode(text);
    if (!('CompressionStream' in window)) return 't' + toBase64url(bytes);
    return 'z' + toBase64url(await through(bytes, new CompressionStream('deflate')));
  };
  const linkText = async (code) => {
    const bytes = fromBase64url(code.slice(1));
    if (code[0] === 't') return bytes;
    if (code[0] === 'z') return through(bytes, new DecompressionStream('deflate'));
    throw new Error('no es de este programa');
  };

  // A link's drawing is taken into the browser's keeping and the address
  // loses it, so that a reload continues with the user's changes.
  const openLink = async () => {
    const hash = location.hash;
    if (hash === '') return false;
    history.replaceState(null, '', location.pathname + location.search);
    let problem;
    try {
      if (!hash.startsWith(linkPrefix)) throw new Error('no es de un dibujo');
      problem = open('el enlace', await linkText(hash.slice(linkPrefix.length)));
    } catch (error) {
      problem = 'El enlace está roto (' + error.message + ').';
    }
    say(problem);
    return problem === '';
  };

  const openKept = () => {
    const kept = localStorage.getItem(storageKey);
    if (kept === null) return;
    const problem = openText('el dibujo guardado en el navegador', kept);
    if (problem !== '') say(problem);
  };

  const openFile = async (file) => {
    if (file.size > largestFile) {
      say('No se abrió ' + file.name + ': es demasiado grande. El dibujo sigue como estaba.');
      return;
    }
    say(open(file.name, new Uint8Array(await file.arrayBuffer())));
  };

  const share = async () => {
    const address = location.origin + location.pathname + location.search + linkPrefix +
                    await linkCode(drawing());
    const link = document.createElement('a');
    link.href = address;
    link.textContent = address;
    let copied = false;
    try {
      await navigator.clipboard.writeText(address);
      copied = true;
    } catch (error) {
      // Only a secure page may write the clipboard: the link is there to copy.
    }
    notice.replaceChildren(copied ? 'Enlace copiado: ' : 'Enlace: ', link);
    notice.title = address;
  };

  const actions = {
    abrir: () => document.getElementById('archivo').click(),
    guardar: () => download('dibujo.txt', new Blob([drawing()], {type: 'text/plain'})),
    imagen: () => program.coloreadorFrame.toBlob((blob) => download('dibujo.png', blob), 'image/png'),
    fnc: () => download('dibujo.cnf',
                        new Blob([text(program._coloreador_web_cnf())], {type: 'text/plain'})),
    compartir: share,
  };

  const listen = () => {
    for (const [id, action] of Object.entries(actions)) {
      const button = document.getElementById(id);
      button.addEventListener('click', () => {
        button.blur();  // the keys go to the program, not to the button
        action();
      });
    }
    // The window's Ctrl+S and Ctrl+O ask for a name among the folders; a page has
    // none, so here they are Guardar and Abrir, before the program hears them.
    const keys = { s: actions.guardar, o: actions.abrir };
    window.addEventListener('keydown', (event) => {
      const action = keys[event.key.toLowerCase()];
      if (!event.ctrlKey || event.altKey || event.metaKey || !action) return;
      event.preventDefault();
      event.stopPropagation();
      action();
    }, true);
    const chooser = document.getElementById('archivo');
    chooser.addEventListener('change', () => {
      if (chooser.files.length > 0) openFile(chooser.files[0]);
      chooser.value = '';
    });
    document.addEventListener('dragover', (event) => {
      event.preventDefault();
      document.body.classList.add('soltando');
    });
    document.addEventListener('dragleave', () => document.body.classList.remove('soltando'));
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      document.body.classList.remove('soltando');
      if (event.dataTransfer.files.length > 0) openFile(event.dataTransfer.files[0]);
    });
  };

  Coloreador().then(async (module) => {
    program = module;
    window.coloreadorProgram = module;  // for the benchmark, and a look from the console
    program.coloreadorKeep = keep;
    if (!(await openLink())) openKept();
    listen();
    program.callMain([]);
  });
})();
