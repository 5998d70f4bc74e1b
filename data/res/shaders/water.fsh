// Moving water: the texture scrolled by (dx, dy), both in [0, 1), wrapping round.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D u_texture;

uniform float dx;
uniform float dy;

void main()
{
    vec2 uv = fract(v_texCoord + vec2(dx, dy));
    gl_FragColor = v_color * texture2D(u_texture, uv);
}
