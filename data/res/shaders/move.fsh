// Streaming surface: the texture scrolled sideways by dx in [0, 1), wrapping round.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D u_texture;

uniform float dx;

void main()
{
    vec2 uv = vec2(fract(v_texCoord.x + dx), v_texCoord.y);
    gl_FragColor = v_color * texture2D(u_texture, uv);
}
