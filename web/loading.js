// A program's two files: its script, which defines createProgram, and its WebAssembly, fetched
// with its progress told as it arrives.

// Loads a program's script; resolves with the createProgram it defined.
export function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    // The script defines window.createProgram; it is taken at once, before another can load.
    script.onload = () => {
      script.remove();
      const create = window.createProgram;
      window.createProgram = undefined;
      resolve(create);
    };
    script.onerror = () => { script.remove(); reject(new Error(`cannot load ${src}`)); };
    document.head.appendChild(script);
  });
}

// The file's bytes, telling progress(received, total) as they arrive.
export async function fetchBytes(url, signal, progress) {
  const response = await fetch(url, { signal });
  if (!response.ok) throw new Error(`cannot load ${url}: ${response.status} ${response.statusText}`);
  const total = Number(response.headers.get('content-length')) || 0;
  if (!response.body) return response.arrayBuffer();
  const reader = response.body.getReader();
  const chunks = [];
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    received += value.length;
    progress(received, total);
  }
  const bytes = new Uint8Array(received);
  let at = 0;
  for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
  return bytes.buffer;
}
